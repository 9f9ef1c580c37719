#pragma once
// Stacks the timeline view above a horizontal scroll bar and keeps the two
// in step; wheel turns anywhere over it scroll the timeline sideways.
#include "KVXWidget.h"

#include <memory>

class QScrollBar;
class MP3Widget;

namespace Ui {
class mp3Container;
}

class mp3Container : public KVXWidget
{
    Q_OBJECT
public:
    explicit mp3Container(QWidget *parent = nullptr);
    ~mp3Container() override;

    MP3Widget *GetMP3Widget() const { return m_pMP3Widget; }
    QScrollBar *GetScrollBar() const { return m_pScrollBar; }

public slots:
    void OnRangeChanged(int min, int max, int nStep);
    void OnCellIndexChanged(int index);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    std::unique_ptr<Ui::mp3Container> m_ui;
    MP3Widget *m_pMP3Widget = nullptr;
    QScrollBar *m_pScrollBar = nullptr;
};
