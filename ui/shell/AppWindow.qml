import QtQuick
import QtQuick.Window
import Morkalin.Bridge

Window {
    id: root
    title: "Morkalin Voice"
    width: 1280
    height: 800
    minimumWidth: 1100
    minimumHeight: 700
    flags: Qt.Window | Qt.FramelessWindowHint
    color: AppBridge.snapshot_mode ? "#060708" : "#060709"
}
