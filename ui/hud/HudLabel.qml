import QtQuick
import Morkalin.Bridge

// The HUD's one-line text: light grey, centred in its box's height, cut with
// "…" when it does not fit. Hosts set the text, `px` (the font size in
// pixels, fractions kept), colour and box; its natural size is its text's.
Text {
    property real px: 12
    color: "#F3F5F2"
    font.pointSize: UiRules.pt(px)
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
    wrapMode: Text.NoWrap
    maximumLineCount: 1
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
