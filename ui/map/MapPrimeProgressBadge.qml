import QtQuick
import Morkalin.Bridge
import Morkalin.Ui

// How many Prime conditions are passed; green once the logic says so.
Badge {
    objectName: "MapPrimeProgressBadge"
    text: AppBridge.prime_passed_text
    success: AppBridge.prime_passed_flag
}
