import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The special-event panel: the loot boxes, with an arrow to the shop's
// loot-box tab.
HomePanel {
    id: promo
    signal open_lootbox_shop()
    readonly property real b: border_width
    // A text whose line reaches down to the arrow button's top ends 8 px
    // before the button instead of running under it.
    function text_width(line) {
        const reaches = texts.y + line.y + line.height > arrow.y;
        return Math.max(0, reaches ? Math.min(texts.width, arrow.x - 8 - texts.x) : texts.width);
    }

    HomeRoundedPicture {
        objectName: "promoPicture"
        x: -promo.b
        y: -promo.b
        width: promo.width
        height: promo.height
        source: "image://asset/pictures/home-slide-season.jpg"
        top_corner: promo.radius
        bottom_corner: promo.radius
    }
    Rectangle {
        x: -promo.b
        y: -promo.b
        width: promo.width
        height: promo.height
        radius: promo.radius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#F215090D" }
            GradientStop { position: 0.45; color: "#AA15090D" }
            GradientStop { position: 0.75; color: "#0015090D" }
        }
    }
    Column {
        id: texts
        objectName: "promoTexts"
        x: 26 - promo.b
        width: Math.max(0, promo.width - 52)
        spacing: 2
        y: (promo.height - height) / 2 - promo.b
        Text {
            id: label
            width: promo.text_width(label)
            text: "กิจกรรมพิเศษ"
            color: "#FFFFFF"
            font.pixelSize: 18
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        // Never elided: past its room (the arrow, or the panel's edge) it is cut.
        Text {
            id: title
            objectName: "promoTitle"
            width: promo.text_width(title)
            clip: width < implicitWidth
            text: "FOSSIL HUNT"
            color: "#FFFFFF"
            font.pixelSize: 38
            font.weight: Font.ExtraBold
            font.italic: true
            wrapMode: Text.NoWrap
        }
        Text {
            id: detail
            width: promo.text_width(detail)
            text: "เปิดกล่องสุ่มลุ้นซากใหญ่ · กล่องซากใหญ่ได้ 2–3 ชิ้น"
            color: "#F5E1E9"
            font.pointSize: UiRules.pt(12.5)
            elide: Text.ElideRight
        }
    }
    HomeArrowButton {
        id: arrow
        objectName: "promoArrow"
        x: promo.width - 18 - 36 - promo.b
        y: promo.height - 18 - 36 - promo.b
        onClicked: promo.open_lootbox_shop()
    }
}
