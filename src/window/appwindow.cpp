#include "window/appwindow.h"

#include "bridge/appbridge.h"
#include "pictures/assetprovider.h"
#include "pictures/emojiprovider.h"
#include "pictures/imageprovider.h"
#include "pictures/pictureeffects.h"
#include "window/accessibility.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QQmlComponent>

Q_LOGGING_CATEGORY(lcWindow, "morkalin.window")

bool fonts_register_once()
{
    static const bool ok = [] {
        // The order the window registers them in; the italics follow.
        const char* const faces[] = { "Bold", "ExtraBold", "Medium", "Regular", "SemiBold" };
        bool all = true;
        for (const char* face : faces) {
            for (const char* suffix : { "", "-Italic" }) {
                const QString path = QStringLiteral(":/assets/fonts/Kanit-%1%2.ttf")
                                         .arg(QLatin1String(face), QLatin1String(suffix));
                if (QFontDatabase::addApplicationFont(path) < 0) {
                    qCWarning(lcWindow) << "font refused:" << path;
                    all = false;
                }
            }
        }
        // The marks a line draws in its own colour (ui_rules::text_form_mark).
        if (QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/MorkalinMarks.ttf")) < 0) {
            qCWarning(lcWindow) << "font refused: MorkalinMarks.ttf";
            all = false;
        }
        // Every text of the UI is Kanit; plain Qt Quick texts take the
        // application font. What Kanit has no glyph for goes to the marks
        // font (ticks, crosses, check boxes, arrows: drawn in the line's
        // colour) and then to the colour emoji font before any system font:
        // otherwise an emoji that also has a text form (❤, ⚡) is drawn in
        // black and white by the first system font that happens to hold it,
        // next to colour ones.
        QFont font;
        font.setFamilies({ QStringLiteral("Kanit"), QStringLiteral("Morkalin Marks"),
            QStringLiteral("Noto Color Emoji") });
        font.setPixelSize(13);
        QGuiApplication::setFont(font);
        return all;
    }();
    return ok;
}

void ui_engine_prepare(QQmlEngine& engine, AppBridge& bridge)
{
    accessibility_factories_install();
    engine.addImportPath(QStringLiteral("qrc:/"));
    if (!engine.imageProvider(QStringLiteral("bridge")))
        engine.addImageProvider(QStringLiteral("bridge"), bridge.picture_provider_create());
    if (!engine.imageProvider(QStringLiteral("emoji")))
        engine.addImageProvider(QStringLiteral("emoji"), new EmojiImageProvider);
    if (!engine.imageProvider(QStringLiteral("outlined")))
        engine.addImageProvider(QStringLiteral("outlined"), new OutlinedTextImageProvider);
    if (!engine.imageProvider(QStringLiteral("asset")))
        engine.addImageProvider(QStringLiteral("asset"), new AssetImageProvider);
    if (!engine.imageProvider(QStringLiteral("shadow")))
        engine.addImageProvider(QStringLiteral("shadow"), new ShadowImageProvider);
    if (!engine.imageProvider(QStringLiteral("arc")))
        engine.addImageProvider(QStringLiteral("arc"), new ArcImageProvider);
    if (!engine.imageProvider(QStringLiteral("hexagon")))
        engine.addImageProvider(QStringLiteral("hexagon"), new HexagonImageProvider);
}

AppWindowHost::AppWindowHost(AppBridge& bridge)
    : m_bridge(bridge)
    , m_engine(new QQmlEngine)
{
}

AppWindowHost::~AppWindowHost()
{
    delete m_window.data();
}

std::unique_ptr<AppWindowHost> AppWindowHost::create(AppBridge& bridge, QString* error)
{
    if (!fonts_register_once()) {
        if (error)
            *error = QStringLiteral("the built-in fonts could not be registered");
        return nullptr;
    }
    std::unique_ptr<AppWindowHost> host(new AppWindowHost(bridge));
    ui_engine_prepare(*host->m_engine, bridge);
    QQmlComponent component(
        host->m_engine.get(), QUrl(QStringLiteral("qrc:/Morkalin/Ui/shell/AppWindow.qml")));
    QObject* root = component.create();
    auto* window = qobject_cast<QQuickWindow*>(root);
    if (!window) {
        if (error)
            *error = component.errorString().trimmed();
        delete root;
        return nullptr;
    }
    window->setIcon(QIcon(QStringLiteral(":/assets/pictures/logo.png")));
    host->m_window = window;
    return host;
}

void AppWindowHost::show()
{
    if (m_window)
        m_window->show();
}

void AppWindowHost::hide()
{
    if (m_window)
        m_window->hide();
}
