#include "ui/Lists.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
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
