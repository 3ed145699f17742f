import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The news panel: one of three slides (latest update, this season, our
// server) with its picture, texts, pager dots, a strip along the left edge
// that goes back one slide and the arrow that opens the slide's page.
HomePanel {
    id: carousel
    property int slide_index: 0
    signal slide_picked(int slide)
    signal open_slide()

    // The height the text stack needs: its padding, three texts, the dot row
    // and the spacing between them.
    readonly property real minimum_height: 48 + label.implicitHeight + title.implicitHeight
                                           + description.implicitHeight + 26 + 3 * 2
    readonly property var pictures: ["image://asset/pictures/home-slide-patch.jpg",
        "image://asset/pictures/home-slide-season.jpg", "image://asset/pictures/home-hero.jpg"]
    readonly property int shown: slide_index === 0 || slide_index === 1 ? slide_index : 2
    // Coordinates below are the panel's; the clip sits inside the 1 px border.
    readonly property real b: border_width
    // The width of a text of the stack whose line ends at `bottom`: one that
    // reaches down to the arrow button's top ends 8 px before the button
    // instead of running under it.
    function text_width(bottom) {
        const full = Math.max(0, carousel.width - 48);
        return bottom > arrow.y ? Math.max(0, Math.min(full, arrow.x - 8 - (24 - b))) : full;
    }

    HomeRoundedPicture {
        objectName: "slidePicture"
        x: -carousel.b
        y: -carousel.b
        width: carousel.width
        height: carousel.height
        source: carousel.pictures[carousel.shown]
        top_corner: carousel.radius
        bottom_corner: carousel.radius
    }
    Rectangle {
        x: -carousel.b
        y: -carousel.b
        width: carousel.width
        height: carousel.height
        radius: carousel.radius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#E615090D" }
            GradientStop { position: 0.45; color: "#9915090D" }
            GradientStop { position: 0.8; color: "#0015090D" }
        }
    }
    Rectangle {
        x: -carousel.b
        y: -carousel.b
        width: carousel.width
        height: carousel.height
        radius: carousel.radius
        gradient: Gradient {
            GradientStop { position: 0.5; color: "#0015090D" }
            GradientStop { position: 1.0; color: "#CC15090D" }
        }
    }
    // The text stack, bottom up from 24 px above the panel's lower edge.
    Text {
        id: label
        objectName: "slideLabel"
        x: 24 - carousel.b
        y: title.y - 2 - height
        width: carousel.text_width(title.y - 2)
        text: ["อัปเดตล่าสุด", "ซีซันนี้", "เซิร์ฟของเรา"][carousel.shown]
        color: "#FF8CC1"
        font.pixelSize: 17
        font.weight: Font.Bold
        elide: Text.ElideRight
    }
    Text {
        id: title
        objectName: "slideTitle"
        x: 24 - carousel.b
        y: description.y - 2 - height
        width: carousel.text_width(description.y - 2)
        text: UiRules.home_slide_title(carousel.slide_index, AppBridge.version_text, AppBridge.pass_season)
        textFormat: Text.PlainText
        color: "#FFFFFF"
        font.pixelSize: 36
        font.weight: Font.ExtraBold
        font.italic: true
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        id: description
        objectName: "slideDescription"
        x: 24 - carousel.b
        y: dots.y - 2 - height
        width: carousel.text_width(dots.y - 2)
        text: UiRules.home_slide_description(carousel.slide_index, AppBridge.patch_notes_text,
                                             AppBridge.pass_ends_text, AppBridge.game_server_address)
        textFormat: Text.PlainText
        color: "#F5E1E9"
        font.pixelSize: 13
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Item {
        id: dots
        objectName: "slideDots"
        x: 24 - carousel.b
        y: carousel.height - 24 - 26 - carousel.b
        width: Math.max(0, carousel.width - 48)
        height: 26
        // Three dots, 7 px apart, centred as one group; the active one is
        // 2 px wider than the others.
        readonly property bool has_active: carousel.slide_index >= 0 && carousel.slide_index <= 2
        readonly property real group: 3 * 7 + 2 * 7 + (has_active ? 2 : 0)
        Repeater {
            model: 3
            delegate: SlidePagerDot {
                objectName: "SlidePagerDot"
                slide: index
                current: carousel.slide_index
                x: (dots.width - dots.group) / 2 + index * 14
                   + (dots.has_active && index > carousel.slide_index ? 2 : 0)
                onPicked: (n) => carousel.slide_picked(n)
            }
        }
    }
    HomeArrowButton {
        id: arrow
        objectName: "slideArrow"
        x: carousel.width - 18 - 36 - carousel.b
        y: carousel.height - 18 - 36 - carousel.b
        onClicked: carousel.open_slide()
    }
    MouseArea {
        objectName: "previousSlideStrip"
        x: -carousel.b
        y: -carousel.b
        width: 44
        height: carousel.height
        cursorShape: Qt.PointingHandCursor
        onClicked: carousel.slide_picked(UiRules.home_previous_slide(carousel.slide_index))
    }
}
