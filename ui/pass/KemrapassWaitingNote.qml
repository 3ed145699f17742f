import QtQuick
import Morkalin.Ui

// The membership check has not answered yet.
Badge {
    objectName: "KemrapassWaitingNote"
    text: "รอตรวจสอบสมาชิก"
}
