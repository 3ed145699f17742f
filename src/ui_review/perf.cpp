// The timing tour: the shell's heavy pages one after another, each measured
// 3 s after it opened; the program quits when the tour is done.
#include "ui_review/review.h"

#include "app/app.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickWindow>

#include <algorithm>

namespace ui_review {

namespace {

QString figure(double ms)
{
    return QStringLiteral("%1").arg(ms, 6, 'f', 1);
}

} // namespace

void map_zoom(AppState& s)
{
    AppBridgeReviewView v(s.bridge);
    v.set_map_follow_me(false);
    v.set_map_view_width(s.bridge.map_w() * 0.125f);
    v.set_map_center_x(s.bridge.map_w() * 0.42f);
    v.set_map_center_y(s.bridge.map_h() * 0.45f);
}

QString perf_line(const QString& label, std::vector<double> samples, QSize size)
{
    std::sort(samples.begin(), samples.end());
    const bool any = !samples.empty();
    const double median = any ? samples[samples.size() / 2] : -1.0;
    const double low = any ? samples.front() : -1.0;
    const double high = any ? samples.back() : -1.0;
    return label.leftJustified(9, QLatin1Char(' ')) + QStringLiteral(" median ") + figure(median)
        + QStringLiteral(" ms  min ") + figure(low) + QStringLiteral("  max ") + figure(high)
        + QStringLiteral("  (") + QString::number(size.width()) + QLatin1Char('x')
        + QString::number(size.height()) + QStringLiteral(")\n");
}

void perf_measure_page(AppState& s, const QString& output, const QString& label)
{
    if (!s.window)
        return;
    std::vector<double> samples;
    for (int i = 0; i < 6; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!s.window->grabWindow().isNull())
            samples.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const QSize physical = s.window->size() * s.window->devicePixelRatio();
    QFile file(output);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(perf_line(label, std::move(samples), physical).toUtf8());
}

void perf_tour_schedule(AppState& s, const QString& output)
{
    for (int i = 0; i < int(std::size(kPerfPages)); ++i) {
        const QString page = QString::fromLatin1(kPerfPages[i]);
        review_later(s, 9000 + 4000 * i, [page](AppState& st) {
            if (page == QLatin1String("mapzoom"))
                map_zoom(st);
            else
                open_page_id(st, page);
        });
        review_later(
            s, 12000 + 4000 * i, [output, page](AppState& st) { perf_measure_page(st, output, page); });
    }
    review_later(s, 46000, [](AppState&) { QCoreApplication::quit(); });
}

} // namespace ui_review
