import QtQuick
import QtQuick.Window
import Morkalin.Bridge
import Morkalin.Ui

// The main window: frameless, with its own title bar, the navigation column
// and app frame while signed in (the login screen otherwise), the toast
// column, the modal overlays and the eight resize grips on top of all.
Window {
    id: root
    title: "Morkalin Voice"
    width: 1280
    height: 800
    minimumWidth: 1100
    minimumHeight: 700
    flags: Qt.Window | Qt.FramelessWindowHint
    color: AppBridge.startup_flip ? "#060708" : "#060709"

    Item {
        id: content
        objectName: "windowContent"
        anchors.fill: parent
        focus: true

        // 1. background photo and 2. its darkening, drawn as one picture,
        // made once per window size: every frame after that only copies it.
        Image {
            id: backdrop
            objectName: "backgroundPhoto"
            anchors.fill: parent
            readonly property string picture_id: "shade/400D0915/C00D0915/cover/" + Math.max(1, Math.ceil(width)) + "x"
                                                 + Math.max(1, Math.ceil(height)) + "/0/0/pictures/background.jpg"
            source: width > 0 && height > 0 ? "image://asset/" + picture_id : ""
            smooth: false
            Accessible.role: Accessible.Graphic
            // Boxes that round their corners over it draw it again there.
            Component.onCompleted: Backdrop.picture = backdrop
        }
        // 3. home hero picture
        Loader {
            objectName: "homeHero"
            active: AppBridge.signed_in && AppBridge.page === "home"
            sourceComponent: HomeHeroBackdrop {
                windowWidth: content.width
                windowHeight: content.height
            }
        }
        // 4. navigation column
        Loader {
            id: side_nav
            objectName: "sideNav"
            active: AppBridge.signed_in
            width: 240
            height: content.height
            sourceComponent: SideNavShell {}
        }
        // 5. main column
        Item {
            id: mainColumn
            objectName: "mainColumn"
            x: AppBridge.signed_in ? 240 : 0
            width: content.width - x
            height: content.height

            TitleBar {
                objectName: "titleBar"
                width: mainColumn.width
            }
            Loader {
                objectName: "loginScreen"
                active: !AppBridge.signed_in
                y: 34
                width: mainColumn.width
                height: mainColumn.height - 34
                sourceComponent: SteamLoginScreen {}
            }
            Loader {
                objectName: "appFrame"
                active: AppBridge.signed_in
                y: 34
                width: mainColumn.width
                height: Math.max(70, mainColumn.height - 34)
                sourceComponent: AppFrame {}
            }
        }
        // the embedded skin editor, which the program makes, places and shows
        // on the skin page; it outlives the page hosts
        Item {
            objectName: "skinEditorLayer"
            anchors.fill: parent
        }
        // 6. toasts, newest at the bottom, 20 px from the bottom-right corner
        Column {
            id: toastColumn
            objectName: "toastColumn"
            x: content.width - 380
            y: content.height - implicitHeight - 20
            width: 360
            spacing: 8
            Repeater {
                model: AppBridge.toast_rows
                ToastBubble {
                    text: model.text
                    alert: model.alert
                }
            }
        }
        // 7.-10. modal overlays
        Loader {
            objectName: "rewardResult"
            anchors.fill: parent
            active: AppBridge.pass_claim_result_open
            sourceComponent: RewardResultHost {}
        }
        Loader {
            objectName: "lootOpening"
            anchors.fill: parent
            active: AppBridge.loot_result_open
            sourceComponent: LootOpeningOverlay {}
        }
        Loader {
            objectName: "confirmDialog"
            anchors.fill: parent
            active: AppBridge.dlg_open
            sourceComponent: ConfirmDialog {}
        }
        Loader {
            objectName: "skinPreview"
            anchors.fill: parent
            active: AppBridge.skin_preview_open
            sourceComponent: SkinPreviewOverlay {}
        }
        // 11.-18. resize grips, above everything
        Loader {
            objectName: "resizeGrips"
            anchors.fill: parent
            active: !AppBridge.window_maximized
            sourceComponent: Item {
                id: grips
                readonly property real w: width
                readonly property real h: height
                ResizeGrip { edge: "n"; x: 8; y: 0; width: grips.w - 16; height: 4 }
                ResizeGrip { edge: "s"; x: 8; y: grips.h - 5; width: grips.w - 16; height: 5 }
                ResizeGrip { edge: "w"; x: 0; y: 8; width: 5; height: grips.h - 16 }
                ResizeGrip { edge: "e"; x: grips.w - 5; y: 8; width: 5; height: grips.h - 16 }
                ResizeGrip { edge: "nw"; x: 0; y: 0; width: 8; height: 8 }
                ResizeGrip { edge: "ne"; x: grips.w - 8; y: 0; width: 8; height: 8 }
                ResizeGrip { edge: "sw"; x: 0; y: grips.h - 8; width: 8; height: 8 }
                ResizeGrip { edge: "se"; x: grips.w - 8; y: grips.h - 8; width: 8; height: 8 }
            }
        }
    }
}
