#pragma once

#include <QString>
#include <QWidget>

namespace tarvix {

// A dot-matrix text display of a fixed number of character cells inside two lowered
// bevels. Letters show as capitals; the text set and read keeps its case.
class TVrMatrix : public QWidget {
public:
    TVrMatrix(int cells, QWidget* parent);

    QString Text() const { return text_; }
    void SetText(const QString& text);
    int Cells() const { return cells_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int cells_;
    QString text_;
};

}  // namespace tarvix
