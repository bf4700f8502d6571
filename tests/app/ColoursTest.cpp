// The coloured texts of every window against what is drawn behind them: on a dark palette each measures at
// least 4.5:1 (WCAG's contrast for text) against the colour the window shows around it, measured in the
// window as drawn; on a light palette the designed colours stay. The vehicle data card is the printed card
// and keeps its colours (its own tests).
#include "app/ProgramWindows.h"
#include "ui/ReadableColours.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace zenthar::testing;
using zenthar::ui::contrastRatio;

namespace {

// Breeze Dark, the dark scheme of KDE Plasma: every role dark.
QPalette fullDarkPalette()
{
    QPalette dark;
    const QColor window(0x31, 0x36, 0x3b), base(0x23, 0x26, 0x29), text(0xef, 0xf0, 0xf1);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Light, window.lighter(150));
        dark.setColor(group, QPalette::Midlight, window.lighter(125));
        dark.setColor(group, QPalette::Mid, window.darker(120));
        dark.setColor(group, QPalette::Dark, window.darker(150));
        dark.setColor(group, QPalette::Shadow, Qt::black);
        dark.setColor(group, QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
        dark.setColor(group, QPalette::HighlightedText, text);
    }
    return dark;
}

// A desktop that darkens the windows and fields only, its buttons (and so, in Qt's Fusion style, the
// notebooks' pages) left light.
QPalette windowsOnlyDarkPalette()
{
    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Window, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::WindowText, QColor(0xef, 0xf0, 0xf1));
    dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    dark.setColor(QPalette::Text, QColor(0xef, 0xf0, 0xf1));
    return dark;
}

// The palette role a widget draws its own text in, for the widgets that draw text of their own.
std::optional<QPalette::ColorRole> textRole(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().isEmpty() ? std::nullopt : std::optional(QPalette::WindowText);
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title().isEmpty() ? std::nullopt : std::optional(QPalette::WindowText);
    if (qobject_cast<const QPushButton*>(widget))
        return QPalette::ButtonText;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().isEmpty() ? std::nullopt : std::optional(QPalette::WindowText);
    if (const auto* box = qobject_cast<const QLineEdit*>(widget))
        return box->text().isEmpty() ? std::nullopt : std::optional(QPalette::Text);
    return std::nullopt;
}

// The colour most of the pixels of `area` of `image` have.
QColor commonColour(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb common = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            common = it.key();
        }
    }
    return QColor::fromRgb(common);
}

// Where a widget's text stands: a group's title strip, or the widget.
QRect textRectOnWindow(const QWidget* widget, const QWidget* window)
{
    QRect area = widget->rect();
    if (qobject_cast<const QGroupBox*>(widget))
        area.setHeight(widget->fontMetrics().height());
    return QRect(widget->mapTo(window, area.topLeft()), area.size());
}

// Every coloured text of `window` now drawn that measures less than 4.5:1 against its background; counts
// those measured in `measured`.
QStringList unreadableTexts(QWidget* window, int& measured)
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QImage drawn = window->grab().toImage();
    QStringList faults;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        const std::optional<QPalette::ColorRole> role = textRole(widget);
        if (!role || !widget->isVisible())
            continue;
        const QColor colour = widget->palette().color(*role);
        if (colour == QApplication::palette().color(*role))
            continue; // the desktop's own text colour, on the desktop's own background
        ++measured;
        const QColor behind = commonColour(drawn, textRectOnWindow(widget, window));
        const double contrast = contrastRatio(colour, behind);
        if (contrast < 4.5) {
            const QString text = qobject_cast<const QLabel*>(widget) ? qobject_cast<const QLabel*>(widget)->text()
                                                                     : widget->objectName();
            faults << QStringLiteral("\"%1\" %2 on %3: %4:1")
                          .arg(text, colour.name(), behind.name())
                          .arg(contrast, 0, 'f', 2);
        }
    }
    return faults;
}

class ColoursTest : public ProgramWindowsTest
{
protected:
    ~ColoursTest() override { QApplication::setPalette(m_light); }

    // Every window but the data card, each page of its notebooks in turn: the faults found.
    QStringList faultsOnEveryWindow(int& measured)
    {
        QStringList faults;
        for (const ProgramWindow& entry : everyWindow()) {
            if (entry.label == QLatin1String("vehicle data card"))
                continue;
            const std::unique_ptr<QWidget> window = entry.create();
            showAndActivate(window.get());
            for (const QString& fault : unreadableTexts(window.get(), measured))
                faults << entry.label + QStringLiteral(": ") + fault;
            for (QTabWidget* notebook : window->findChildren<QTabWidget*>()) {
                for (int page = 1; page < notebook->count(); ++page) {
                    notebook->setCurrentIndex(page);
                    for (const QString& fault : unreadableTexts(window.get(), measured))
                        faults << entry.label + QStringLiteral(", page ") + notebook->tabText(page)
                                + QStringLiteral(": ") + fault;
                }
            }
        }
        return faults;
    }

    QPalette m_light = QApplication::palette();
};

TEST_F(ColoursTest, OnADarkPaletteEveryColouredTextReadsAgainstWhatIsDrawnBehindIt)
{
    const struct
    {
        const char* what;
        QPalette palette;
    } palettes[] = {{"every role dark", fullDarkPalette()}, {"light buttons", windowsOnlyDarkPalette()}};
    for (const auto& dark : palettes) {
        SCOPED_TRACE(dark.what);
        QApplication::setPalette(dark.palette);
        int measured = 0;
        const QStringList faults = faultsOnEveryWindow(measured);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        // The combat tables alone colour some hundred texts.
        EXPECT_GT(measured, 100);
    }
}

TEST_F(ColoursTest, OnALightPaletteTheDesignedColoursStay)
{
    int designed = 0;
    for (const ProgramWindow& entry : everyWindow()) {
        const std::unique_ptr<QWidget> window = entry.create();
        showAndActivate(window.get());
        QCoreApplication::processEvents();
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            const std::optional<QColor> colour = zenthar::ui::designedTextColour(widget);
            if (!colour)
                continue;
            ++designed;
            const QPalette::ColorRole role
                = qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
                ? QPalette::Text
                : QPalette::WindowText;
            EXPECT_EQ(widget->palette().color(role), *colour)
                << entry.label.toStdString() << ": " << widget->objectName().toStdString();
        }
    }
    EXPECT_GT(designed, 100);
}

} // namespace
