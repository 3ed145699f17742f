import QtQuick
import Morkalin.Ui
import Morkalin.Bridge

// The HUD's one-line text that opens with a colour emoji and changes with
// every refresh (a stat's icon before its figure): HudLabel's look, light
// grey, centred in its box's height and cut with "…" when it does not fit,
// its emoji a picture made once so a refresh lays out only the figure.
EmojiText {
    property real px: 12
    color: "#F3F5F2"
    font.pointSize: UiRules.pt(px)
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
}
