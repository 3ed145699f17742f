import QtQuick

// The effect of a layer that holds an opaque picture (one drawn over a
// `BackdropPatch`): the window copies it without blending, and what it covers
// is not drawn at all.
ShaderEffect {
    blending: false
}
