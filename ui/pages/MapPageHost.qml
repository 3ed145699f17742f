import QtQuick

// Page host: created by the app frame while its page is shown and destroyed
// when the page changes. Its page content is added with that page.
Item {
    objectName: "MapPageHost"
}
