// The scripted review of the shared pins: against the local mock service
// only, it marks, names and saves an own pin, feeds snapshots that must be
// refused, simulates a lost connection, and writes small check files.
#pragma once

#include "map/mapstate.h"

#include <functional>

namespace map {

inline const QString kReviewMockBase = QStringLiteral("http://127.0.0.1:8189");
inline const QString kMeetingPointName = QStringLiteral("จุดนัดพบจากแอป");
// When each step runs, in milliseconds after start.
inline constexpr int kPinsReviewStepMs[] = { 23000, 24500, 26000, 27800, 29000, 30500 };
inline constexpr int kPinsReviewShotDelayMs = 450;

// Connected to the mock service: its address and a greeting with "mock": true.
bool pins_review_mock_ok(const MapContext& ctx);
std::optional<SharedPinRow> pins_find_own_meeting_point(const QList<SharedPinRow>& rows);

enum class ReviewOutcome { Skipped, Done, Failed };
struct ReviewStepResult
{
    ReviewOutcome outcome = ReviewOutcome::Skipped;
    QString report; // which check failed and the values compared
};

// What the review does to the main window: opens the map page as the player
// opens it (which asks for the map picture), and sets its logical size.
struct PinsReviewWindow
{
    std::function<void()> open_map;
    std::function<void(int, int)> resize;
};

// Whether what a step looks at has come: the checks (step 3) look at the
// pin the step before saved, which the service's answer brings.
bool pins_review_ready(const MapContext& ctx, int step);
// One step (0 to 5) writing its files into `folder`.
ReviewStepResult pins_review_step(
    MapContext& ctx, const QString& folder, int step, const PinsReviewWindow& window);

} // namespace map
