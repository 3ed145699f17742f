import QtQuick
import QtWebEngine

// The embedded skin editor page. The program makes it on the first visit of
// the skin page, places it in the window's skin editor layer, sets its
// profile, cookie and scripts, and answers its navigation and window requests.
WebEngineView {
    objectName: "skinEditorView"
    visible: false
}
