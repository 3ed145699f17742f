// Shared set-up of the widget tests: the program's engine with a bridge, a
// component of the module (or one written inline) in a plain window, colour
// checks within one step per channel and pointer helpers spaced beyond a
// double click. Header only: the tests that use it link GoogleTest.
#pragma once

#include "bridge/appbridge.h"
#include "quick_fixture.h"
#include "window/appwindow.h"

#include <QColor>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRawFont>
#include <QStyleHints>
#include <QTest>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <cstdlib>

namespace kit {

inline ::testing::AssertionResult near_colour(const QColor& got, const QColor& want)
{
    const auto off = [](int a, int b) { return std::abs(a - b) > 1; };
    if (off(got.red(), want.red()) || off(got.green(), want.green()) || off(got.blue(), want.blue())
        || off(got.alpha(), want.alpha()))
        return ::testing::AssertionFailure() << got.name(QColor::HexArgb).toStdString() << " is not "
                                             << want.name(QColor::HexArgb).toStdString();
    return ::testing::AssertionSuccess();
}

inline QColor colour_of(const QObject* o, const char* property = "color")
{
    return o ? o->property(property).value<QColor>() : QColor();
}

// The family of the font that draws the first character of a text (an
// emoji before its name) in this font, as a text item's own layout picks it,
// fallbacks included. Only that character's glyphs count: a presentation
// selector after it has no glyph to draw and may come from any font.
inline QString font_of_first_character(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs
        = layout.glyphRuns(0, !text.isEmpty() && text.at(0).isHighSurrogate() ? 2 : 1);
    return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
}

// Clicks spaced from each other and from an earlier test's last press, so
// no two make a double click.
inline int click_spacing()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
}

inline QPoint centre_of(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

class Kit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fonts_register_once();
        ui_engine_prepare(engine, bridge);
    }
    void TearDown() override { delete window; }

    QQuickItem* show(const char* file, QSize size = { 400, 300 })
    {
        QString error;
        QQuickItem* item = nullptr;
        window = quick_test::show_component(engine, file, size, &item, &error);
        EXPECT_TRUE(window) << error.toStdString();
        return item;
    }
    // A component written inline, for a parent's handler or a small scene.
    QQuickItem* show_qml(const QByteArray& source, QSize size = { 400, 300 })
    {
        QQmlComponent component(&engine);
        component.setData(source, QUrl(QStringLiteral("qrc:/kit/inline.qml")));
        auto* item = qobject_cast<QQuickItem*>(component.create());
        EXPECT_TRUE(item) << component.errorString().toStdString();
        if (!item)
            return nullptr;
        window = new QQuickWindow;
        window->resize(size);
        item->setParentItem(window->contentItem());
        item->setParent(window);
        window->show();
        quick_test::wait_for_frame(window);
        return item;
    }
    QQuickItem* child(QQuickItem* root, const char* name) const { return quick_test::find_item(root, name); }
    void click(QPoint at) { QTest::mouseClick(window, Qt::LeftButton, {}, at, click_spacing()); }
    // Moves the pointer away first, so the next move is a real enter.
    void hover(QPoint at)
    {
        QTest::mouseMove(window, QPoint(window->width() - 1, window->height() - 1));
        QTest::mouseMove(window, at);
    }

    QQmlEngine engine;
    AppBridge bridge;
    QQuickWindow* window = nullptr;
};

} // namespace kit
