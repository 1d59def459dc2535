#pragma once

#include <QTimer>
#include <QWidget>
#include <array>

#include "playout/OnAir.h"

class QLabel;

namespace tarvix {

class PlayoutLink;

// What is on the air now and why: for each of RT, PTY, TA, TP and MS its value, where it comes
// from (the panel, the schedule and its line, playout and its source) and since when. Shown in
// the playout link's dialog and in the schedule's; it looks again every second while shown.
class OnAirView final : public QWidget {
public:
    OnAirView(const PlayoutLink& link, QWidget* parent);

    // Shows what the link's on-air model holds now.
    void Refresh();

    // The words of one item's row: its value, where it comes from, since when.
    static QString Source(const playout::OnAir::Now& now);
    static QString Since(const playout::OnAir::Now& now);

    // Per item in the order of kShown: name, value, from where, since when.
    static constexpr std::array<playout::Item, 5> kShown{playout::Item::RT, playout::Item::PTY,
                                                         playout::Item::TA, playout::Item::TP,
                                                         playout::Item::MS};
    std::array<std::array<QLabel*, 4>, kShown.size()> Rows{};

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const PlayoutLink& link_;
    QTimer refresh_;
};

}  // namespace tarvix
