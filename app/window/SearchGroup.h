#pragma once

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace veltro {

class Bevel;
class ImageBox;

// The main window's left column, "Критерии поиска", as designed: the satellite chooser, the
// language boxes and the list's background, the provider filter, the links to the sites, and at
// its foot the reading bar and the scan button, which keep their distance to the bottom edge
// when the window grows. It lays the controls out; the window hands their events on.
class SearchGroup : public QGroupBox
{
    Q_OBJECT

public:
    static constexpr int Width = 169;

    struct Controls
    {
        QComboBox* satellites = nullptr;
        QCheckBox* rus = nullptr;
        QCheckBox* ukr = nullptr;
        QCheckBox* bel = nullptr;
        QCheckBox* other = nullptr;
        QLineEdit* otherCode = nullptr;
        QComboBox* background = nullptr;
        QCheckBox* filterOn = nullptr;
        QCheckBox* ntv = nullptr;
        QCheckBox* tri = nullptr;
        ImageBox* makersLogo = nullptr;
        QLabel* makersAddress = nullptr;
        ImageBox* chartLogo = nullptr;
        QProgressBar* progress = nullptr;
        QPushButton* scan = nullptr;
    };

    // `makersAddress` is the text of the link under the makers' logo.
    SearchGroup(const QString& makersAddress, QWidget* parent = nullptr);

    const Controls& controls() const { return m_controls; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLanguageBoxes();
    void buildLinks(const QString& makersAddress);

    Controls m_controls;
    Bevel* m_bevel4 = nullptr;
};

} // namespace veltro
