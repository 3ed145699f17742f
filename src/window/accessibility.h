// Accessible views that Qt Quick cannot give from QML. Qt Quick offers a
// press action on every item with the button role, and a second one for an
// onPressAction handler, and a focus action on top. Some buttons must offer
// exactly one action, others none. Such an item declares
// `readonly property string accessible_actions` next to its Accessible role:
// "" for none, "press" for the default action alone, which emits the item's
// Accessible.pressAction like Qt Quick's own. The sliders and combo boxes of
// Qt Quick Controls get views of their own: their range and step, a set value
// and a step handled as the player's move, and an expandable list that opens.
// A slider whose drag must stay continuous (stepSize 0) declares its key step
// as `readonly property real key_step`.
#pragma once

// Installs the factory once; call before the first Qt Quick window exists,
// so it is asked before Qt Quick's own.
void accessibility_factories_install();
