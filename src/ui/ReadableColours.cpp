#include "ui/ReadableColours.h"

#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace zenthar::ui {

namespace {

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

constexpr double kReadableContrast = 4.5;

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& designed, const QColor& background)
{
    if (background.toHsl().lightnessF() >= 0.5 || contrastRatio(designed, background) >= kReadableContrast)
        return designed;
    // Lighter in steps of the same hue and saturation; white at the end reads on any dark background.
    const QColor hsl = designed.toHsl();
    for (int lightness = hsl.lightness() + 1; lightness <= 255; ++lightness) {
        const QColor lighter = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness, hsl.alpha());
        if (contrastRatio(lighter, background) >= kReadableContrast)
            return lighter.toRgb();
    }
    return QColor(Qt::white);
}

namespace {

constexpr const char* kDesignedColour = "zentharDesignedTextColour";
constexpr const char* kDesignedRole = "zentharDesignedTextRole";

// The part of `widget` its text is drawn on: a group's title, or the widget's contents.
QRect textArea(const QWidget* widget)
{
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        option.textAlignment = group->alignment();
        return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    }
    return widget->contentsRect();
}

// The colour that covers most of `area` of `image`: the background the text stands on.
QColor mostCommonColour(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb common = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            common = it.key();
        }
    }
    return most < 0 ? QColor() : QColor::fromRgb(common);
}

void showDesignedColour(QWidget* widget, const QColor& background)
{
    const auto role = static_cast<QPalette::ColorRole>(widget->property(kDesignedRole).toInt());
    const QColor colour = readableOn(widget->property(kDesignedColour).value<QColor>(), background);
    if (widget->palette().color(role) == colour && widget->palette().isBrushSet(QPalette::Active, role))
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Measures what each text of designed colour stands on, as the window draws it, and keeps the text
// readable there. Runs once the event loop is free after a window, or a part of it, was shown, or the
// window's palette or style changed.
class DesignedColours : public QObject
{
public:
    static DesignedColours& instance()
    {
        static auto* colours = new DesignedColours(qApp);
        return *colours;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::PaletteChange || type == QEvent::StyleChange)
            && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // A part shown (a notebook's page) is measured with its window; palettes and styles are the
            // window's to change.
            if (type == QEvent::Show || widget->isWindow())
                schedule(widget->window());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit DesignedColours(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
    }

    void schedule(QWidget* window)
    {
        if (m_pending.contains(window))
            return;
        const bool designed = std::any_of(m_widgets.cbegin(), m_widgets.cend(),
            [window](const QPointer<QWidget>& widget) { return widget && widget->window() == window; });
        if (!designed)
            return;
        m_pending.append(window);
        QTimer::singleShot(0, this, [this, guarded = QPointer<QWidget>(window)] {
            m_pending.removeAll(guarded.data());
            if (guarded && guarded->isVisible())
                measure(guarded);
        });
    }

    void measure(QWidget* window)
    {
        const QImage drawn = window->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        m_widgets.removeIf([](const QPointer<QWidget>& widget) { return widget.isNull(); });
        for (const QPointer<QWidget>& widget : m_widgets) {
            if (widget->window() != window || !widget->isVisible() || !designedTextColour(widget))
                continue;
            const QRect area = textArea(widget);
            const QRect onWindow(widget->mapTo(window, area.topLeft()), area.size());
            const QRect pixels(
                (QRectF(onWindow).topLeft() * ratio).toPoint(), (QSizeF(onWindow.size()) * ratio).toSize());
            const QColor background = mostCommonColour(drawn, pixels);
            if (background.isValid())
                showDesignedColour(widget, background);
        }
    }

public:
    void add(QWidget* widget)
    {
        if (!m_widgets.contains(widget))
            m_widgets.append(widget);
        if (widget->isVisible())
            schedule(widget->window());
    }

private:
    QList<QPointer<QWidget>> m_widgets;
    QList<QWidget*> m_pending;
};

} // namespace

void setDesignedTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& designed)
{
    widget->setProperty(kDesignedColour, designed);
    widget->setProperty(kDesignedRole, static_cast<int>(role));
    // Until the window is drawn, the colour the palette gives behind this kind of text.
    const QPalette::ColorRole behind = role == QPalette::Text ? QPalette::Base : widget->backgroundRole();
    showDesignedColour(widget, widget->palette().color(behind));
    DesignedColours::instance().add(widget);
}

void clearDesignedTextColour(QWidget* widget)
{
    widget->setProperty(kDesignedColour, QVariant());
    widget->setProperty(kDesignedRole, QVariant());
    widget->setPalette(QPalette());
}

std::optional<QColor> designedTextColour(const QWidget* widget)
{
    const QVariant colour = widget->property(kDesignedColour);
    if (!colour.isValid())
        return std::nullopt;
    return colour.value<QColor>();
}

} // namespace zenthar::ui
