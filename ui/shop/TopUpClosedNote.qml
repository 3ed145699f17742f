import QtQuick
import Morkalin.Ui

// Shown while top-up is closed: the admin has set no PromptPay number yet.
MutedText {
    text: "ยังไม่เปิดเติมเงิน (แอดมินยังไม่ได้ตั้งเบอร์ PromptPay)"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
