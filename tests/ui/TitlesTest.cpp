// Window titles as the title bar shows them: Qt's "[*]" becomes the platform's mark while the window is
// modified and nothing otherwise; the title bar's text is what Qt gives a screen reader as the window's name.
#include "ui/Titles.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QWidget>

using namespace zenthar::ui;

namespace {

QString shown(const QString& title, bool modified)
{
    QWidget window;
    window.setWindowTitle(title);
    window.setWindowModified(modified);
    return QAccessible::queryAccessibleInterface(&window)->text(QAccessible::Name);
}

} // namespace

TEST(Titles, SayWhatIsOpenAndMarkUnsavedChanges)
{
    const struct
    {
        QString title;
        bool modified;
        const char* expected;
    } cases[] = {
        {editorTitle("/home/ann/FLEET.ZR2", false), false, "/home/ann/FLEET.ZR2"},
        {editorTitle("/home/ann/FLEET.ZR2", false), true, "/home/ann/FLEET.ZR2*"},
        {editorTitle("/media/cd/ARMY.TK2", true), false, "/media/cd/ARMY.TK2 (read-only)"},
        {editorTitle("/media/cd/ARMY.TK2", true), true, "/media/cd/ARMY.TK2* (read-only)"},
        // A file name that holds the placeholder itself shows it as it is.
        {editorTitle("/tmp/[*]/A.ZR2", false), false, "/tmp/[*]/A.ZR2"},
        {documentTitle(QStringLiteral("Edit Forces")), false, "Edit Forces \u2013 untitled"},
        {documentTitle(QStringLiteral("Edit Forces")), true, "Edit Forces \u2013 untitled*"},
        {documentTitle(QStringLiteral("Ground Forces"), QStringLiteral("ARMY.GF")), false,
            "Ground Forces \u2013 ARMY.GF"},
        {namedTitle(QStringLiteral("TK II Data Card"), QStringLiteral("Warhound")), false,
            "TK II Data Card \u2013 Warhound"},
        {namedTitle(QStringLiteral("TK II Data Card"), QStringLiteral("  ")), false, "TK II Data Card"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(c.title, c.modified).toStdString(), c.expected) << c.title.toStdString();
}
