#include "ui/Lists.h"

#include <functional>
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace zenthar::ui;

TEST(NameBox, ATypedNameNeitherChoosesAStoredNameNorJoinsTheList)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QComboBox* names = nameBox(QStringLiteral("cboName"), &window, 20);
    auto* other = new QLineEdit(&window);
    layout->addWidget(names);
    layout->addWidget(other);
    fillNames(names, {"Alpha", "Beta"});
    names->setCurrentIndex(-1);
    QSignalSpy chosen(names, &QComboBox::activated);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    names->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(names, QStringLiteral("Beta"));
    QTest::keyClick(names, Qt::Key_Return);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(names->currentIndex(), -1);
    EXPECT_EQ(names->currentText(), "Beta");
    EXPECT_EQ(names->count(), 2);

    // A fresh fill replaces the entries without a signal.
    fillNames(names, {"Gamma"});
    EXPECT_EQ(names->count(), 1);
    EXPECT_EQ(names->itemText(0), "Gamma");
    EXPECT_EQ(chosen.count(), 0);
}

// A name pasted from elsewhere with a TAB before it, longer than the box.
TEST(NameBox, APastedNameLosesWhatARecordCannotHoldBeforeItIsCutToTheBoxLength)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QComboBox* names = nameBox(QStringLiteral("cboName"), &window, 20);
    layout->addWidget(names);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit* line = names->lineEdit();
    const QString pasted = QStringLiteral("\tEnterprise\u20ACHeavy\u4E00 Cruiser\n");

    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the paste key", [&] { QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier); }},
        {"the box's menu",
            [&] {
                QContextMenuEvent menuAsked(QContextMenuEvent::Keyboard, QPoint(2, 2), line->mapToGlobal(QPoint(2, 2)));
                QApplication::sendEvent(line, &menuAsked);
                QMenu* menu = nullptr;
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    if (auto* shown = qobject_cast<QMenu*>(top); shown && shown->isVisible())
                        menu = shown;
                }
                ASSERT_NE(menu, nullptr);
                QAction* paste = nullptr;
                for (QAction* action : menu->actions()) {
                    if (action->text().startsWith(QLineEdit::tr("&Paste")))
                        paste = action;
                }
                menu->close();
                ASSERT_NE(paste, nullptr);
                paste->trigger();
            }},
        {"a drop",
            [&] {
                QMimeData text;
                text.setText(pasted);
                QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
                // Handed to the box as a drag that ends over it hands it (the application delivers a drop only
                // while a drag of its own is under way).
                static_cast<QObject*>(line)->event(&drop);
                EXPECT_TRUE(drop.isAccepted());
            }},
    };
    for (const auto& [way, paste] : ways) {
        QApplication::clipboard()->setText(pasted);
        line->clear();
        line->setFocus();
        paste();
        // The euro sign is the code page's; the TAB, the Chinese character and the line break are not kept.
        EXPECT_EQ(line->text(), QStringLiteral("Enterprise\u20ACHeavy Cru")) << way;
    }
}
