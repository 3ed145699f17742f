import QtQuick
import Morkalin.Ui
import Morkalin.Bridge

// The HUD's one-line text that may open with a colour emoji (a stat's icon,
// alone or before its name or figure): HudLabel's look, light grey, centred
// in its box's height and cut with "…" when it does not fit, its emoji a
// picture made once so a refresh lays out only the words.
EmojiText {
    property real px: 12
    color: "#F3F5F2"
    font.pointSize: UiRules.pt(Math.max(px, 0.01))
    elide: Text.ElideRight
}
