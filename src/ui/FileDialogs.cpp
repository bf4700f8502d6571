#include "ui/FileDialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QWidget>

namespace zenthar::ui {

namespace {

std::optional<std::string> chosen(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    return QFile::encodeName(name).toStdString();
}

class DesktopFileDialogs final : public FileDialogs
{
public:
    std::optional<std::string> openFile(
        QWidget* parent, const QString& title, const std::string& start, const QString& filter) override
    {
        QPointer<QWidget> owner = parent ? parent->window() : nullptr;
        const QString name = QFileDialog::getOpenFileName(owner, title, QFile::decodeName(start.c_str()), filter);
        // As after a message box: the window that asked is active again.
        if (owner && owner->isVisible())
            owner->activateWindow();
        return chosen(name);
    }

    std::optional<std::string> saveFile(
        QWidget* parent, const QString& title, const std::string& suggested, const QString& filter) override
    {
        QPointer<QWidget> owner = parent ? parent->window() : nullptr;
        const QString name = QFileDialog::getSaveFileName(
            owner, title, QFile::decodeName(suggested.c_str()), filter, nullptr, QFileDialog::DontConfirmOverwrite);
        if (owner && owner->isVisible())
            owner->activateWindow();
        return chosen(name);
    }
};

} // namespace

FileDialogs& desktopFileDialogs()
{
    static DesktopFileDialogs dialogs;
    return dialogs;
}

} // namespace zenthar::ui
