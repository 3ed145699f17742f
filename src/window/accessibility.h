// Accessible views that Qt Quick cannot give from QML. Qt Quick offers a
// press action on every item with the button role, and a second one for an
// onPressAction handler, and a focus action on top. Some buttons must offer
// exactly one action, others (the top bar's round buttons, which only a
// pointer click works) none. Such an item declares
// `readonly property string accessible_actions` next to its Accessible role:
// "" for none, "press" for the default action alone, which emits the item's
// Accessible.pressAction like Qt Quick's own.
#pragma once

// Installs the factory once; call before the first Qt Quick window exists,
// so it is asked before Qt Quick's own.
void accessibility_factories_install();
