#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>

namespace tarvix::test {

// Opens a drop-down list and clicks one of its entries, as the operator picks it.
inline void PickEntry(QComboBox& list, int index) {
    list.showPopup();
    QAbstractItemView* view = list.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window())) << "the list did not open";
    // An open list ignores a release that comes too soon after it opened.
    QElapsedTimer opened;
    opened.start();
    while (opened.elapsed() < QApplication::doubleClickInterval() + 50) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The entry's row can reach beyond the visible part of the list.
    const QRect entry =
        view->visualRect(view->model()->index(index, 0)).intersected(view->viewport()->rect());
    ASSERT_FALSE(entry.isEmpty()) << "entry " << index << " is not shown";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, entry.center());
    QApplication::processEvents();
}

}  // namespace tarvix::test
