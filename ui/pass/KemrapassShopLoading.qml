import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// The pass store's note while its data has not arrived: the fixed loading
// text, or the error of a failed load.
MutedText {
    text: AppBridge.pass_status_bad ? AppBridge.pass_status : "กำลังโหลดราคาและสถานะจากเซิร์ฟเวอร์…"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
