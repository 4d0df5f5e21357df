#pragma once

#include <QSize>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace veltro {

// The looping picture of the progress window: a badge turning once about its horizontal
// axis in 13 frames at 10 frames a second, face-on in frame 1, edge-on in frames 7 and 8.
// The frames are the badge picture squashed as it turns, drawn on a transparent background
// in the middle of the control, so that the badge floats on the window's colour. Played by
// a timer of the GUI thread; stopped, it stands on frame 1.
class BadgeAnimation : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FrameCount = 13;
    static constexpr QSize FrameSize{60, 39};
    static constexpr std::chrono::milliseconds FrameInterval{100};

    explicit BadgeAnimation(QWidget* parent = nullptr);

    // Plays frames 1 to 13 over and over, from frame 1.
    void start();
    // Goes back to frame 1 and stays there.
    void stop();

    bool isRunning() const { return m_timer.isActive(); }
    int currentFrame() const { return m_frame; } // 1-based

    // One frame alone, FrameSize on a transparent background.
    QImage frameImage(int frame) const;

Q_SIGNALS:
    void frameChanged(int frame);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();
    void showFrame(int frame);
    void paintFrame(QPainter& painter, int frame, const QRectF& target) const;

    mutable QSvgRenderer m_badge; // drawing leaves it as it is, but render() is not const
    QTimer m_timer;
    int m_frame = 1;
};

} // namespace veltro
