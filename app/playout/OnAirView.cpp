/*
 * Shows a table of on-air items with their values, origins and start times, read afresh from the
 * link instead of being pushed by it. The constructor builds the labels and fills them once; after
 * that a timer, started on show and stopped on hide, repeats Refresh, and the owner can call it as
 * well. The view keeps only a reference to the link, which must outlive it.
 */
#include "app/playout/OnAirView.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>

#include "app/Text8.h"
#include "app/controls/Palette.h"
#include "app/controls/PlainLabel.h"
#include "app/playout/PlayoutLink.h"

namespace tarvix {
namespace {

constexpr int kRefreshMilliseconds = 1000;

}  // namespace

OnAirView::OnAirView(const PlayoutLink& link, QWidget* parent) : QWidget(parent), link_(link) {
    setObjectName(QStringLiteral("OnAirView"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    const char* headings[] = {"On the air", "Value", "From", "Since"};
    for (int column = 0; column < 4; ++column) {
        QLabel* heading = PlainLabel(this);
        heading->setText(QString::fromLatin1(headings[column]));
        grid->addWidget(heading, 0, column);
    }
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        for (std::size_t column = 0; column < Rows[row].size(); ++column) {
            Rows[row][column] = PlainLabel(this);
            // Grid row 0 holds the headings, so item row 0 goes to grid row 1.
            grid->addWidget(Rows[row][column], static_cast<int>(row) + 1, static_cast<int>(column));
        }
        Rows[row][0]->setText(PlayoutItemCaption(kShown[row]));
    }
    refresh_.setInterval(kRefreshMilliseconds);
    connect(&refresh_, &QTimer::timeout, this, [this] { Refresh(); });
    Refresh();
}

void OnAirView::Refresh() {
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        const playout::OnAir::Now now = link_.OnAirNow(kShown[row]);
        Rows[row][1]->setText(FromText8(now.value));
        Rows[row][2]->setText(Source(now));
        Rows[row][3]->setText(Since(now));
    }
}

QString OnAirView::Source(const playout::OnAir::Now& now) {
    switch (now.road) {
        case playout::OnAir::Road::Playout:
            return QStringLiteral("playout from ") + QString::fromUtf8(now.source.c_str());
        case playout::OnAir::Road::Schedule:
            return QStringLiteral("the schedule, line %1").arg(now.line);
        case playout::OnAir::Road::Panel:
            // Leaves the switch for the words after it, which also serve any road the cases do not
            // name.
            break;
    }
    return QStringLiteral("the panel");
}

QString OnAirView::Since(const playout::OnAir::Now& now) {
    if (!now.since) return QStringLiteral("-");
    // Qt counts milliseconds from 1970 and shows local time; the cast drops any finer part.
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.since->time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(sinceEpoch.count())
        .toString(QStringLiteral("ddd HH:mm:ss"));
}

void OnAirView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Refreshed at once, since the timer's first tick comes only a second later and the labels may
    // be stale from the time hidden.
    Refresh();
    refresh_.start();
}

void OnAirView::hideEvent(QHideEvent* event) {
    refresh_.stop();
    QWidget::hideEvent(event);
}

}  // namespace tarvix
