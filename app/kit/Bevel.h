#pragma once

#include <QWidget>

namespace veltro {

// A sunken separator line along one edge of its rectangle, as the designed separators have.
class Bevel : public QWidget
{
    Q_OBJECT

public:
    enum class Edge { Top, Left };

    explicit Bevel(Edge edge, QWidget* parent = nullptr);

    Edge edge() const { return m_edge; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Edge m_edge;
};

} // namespace veltro
