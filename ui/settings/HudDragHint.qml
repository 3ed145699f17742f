import QtQuick
import Morkalin.Ui

// What to do while the HUD can be dragged, and what it costs meanwhile.
MutedText {
    objectName: "HudDragHint"
    text: "ลาก HUD บนจอไปวางตรงไหนก็ได้ แล้วกด \"เสร็จ\" · ระหว่างนี้ HUD จะรับเมาส์ (เล่นเกมไม่ได้ชั่วคราว)"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
