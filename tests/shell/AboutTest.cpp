/*
 * Opens the credits window on a context of test doubles and checks its texts, layout and ways of
 * closing. One window object serves the whole test: it is hidden by the OK button and then shown
 * again for each key.
 */
#include "shell/windows/About.h"

#include "support/RecordingMessageSink.h"
#include "support/UiHelpers.h"
#include "ui/PagePrinter.h"

#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::testing;

TEST(About, ShowsTheCreditsAndOkOnlyHidesIt)
{
    AppState state;
    RecordingMessageSink messages;
    // The context needs a printer, but nothing here prints.
    PdfPagePrinter printer(QStringLiteral("unused.pdf"));
    ToolContext context {state, messages, printer, zenthar::records::nativeFileSystem(), &zenthar::ui::timeOfDayNow};
    TfrmAbout about(context);
    about.show();

    EXPECT_EQ(about.windowTitle(), "About");
    const auto groups = about.findChildren<QGroupBox*>();
    // The two boxes are indexed below, so a wrong count has to end the test.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0]->title(), "Software");
    EXPECT_EQ(groups[1]->title(), "Game Systems");
    EXPECT_LT(groups[0]->geometry().left(), groups[1]->geometry().left());
    for (const QGroupBox* group : groups)
        EXPECT_GE(group->findChildren<QLabel*>().size(), 2);
    // Fixed size, at least the designed 390 x 168, and every credit line fully visible.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_GE(about.width(), 390);
    EXPECT_GE(about.height(), 168);
    // A label narrower than its size hint would cut off its text.
    for (const QLabel* label : about.findChildren<QLabel*>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();

    auto* ok = childNamed<QPushButton>(&about, "pbOK");
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_EQ(ok->toolTip(), "Click when finished reading");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(messages.messages().empty());

    // Return presses "&OK" and Escape closes the window that only shows.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // The previous step hid the window, so it has to be shown again before the next key can
        // close it.
        about.show();
        ASSERT_TRUE(about.isVisible());
        // When no child has the focus, the key goes to the window itself.
        QTest::keyClick(about.focusWidget() ? about.focusWidget() : &about, key);
        EXPECT_FALSE(about.isVisible());
    }
}
