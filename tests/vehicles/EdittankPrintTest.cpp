#include "EdittankTest.h"

using namespace zenthar::shell;
using namespace zenthar::ui;
using namespace zenthar::vehicles;
using namespace zenthar::testing;

// The vehicle editor: the leave action of the focused box before a button's, and printing the data card.
namespace {

TEST_F(EdittankTest, AnAccessKeySaveRunsTheLeaveActionOfTheFocusedBoxFirst)
{
    writeVehicles({warhound()});
    open();
    pick("cboSystem", "Warhound");
    typeInto("tbSize", "4");
    EXPECT_EQ(text("tbVSP"), "15");
    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.messages().empty(); }));
    EXPECT_EQ(messages.messages(), (Messages {informationBox("Record saved.")}));
    EXPECT_EQ(text("tbVSP"), "20");
    EXPECT_EQ(stored(1).Size, "4");
}

TEST_F(EdittankTest, AClickWhoseLeaveActionFailsDoesNothingMore)
{
    CurrentDirectory inDataFolder(dir.path());
    VehicleRecord mule = bareHull();
    mule.Name = "Mule";
    writeVehicles({mule});
    const std::string before = fileBytes();
    const Messages once {errorBox("'' is not a valid integer value.")};
    struct Case
    {
        const char* box;
        const char* button;
        Qt::Key accessKey; // or a mouse click
    };
    const Case cases[] = {{"tbAPSW", "pbSave", Qt::Key_unknown}, {"tbSize", "pbSave", Qt::Key_S},
        {"tbSize", "pbPrint", Qt::Key_unknown}, {"tbAPSW", "pbPrint", Qt::Key_P}};
    for (const Case& c : cases) {
        messages.clear();
        open();
        pick("cboSystem", "Mule");
        typeInto(c.box, {});
        if (c.accessKey == Qt::Key_unknown) {
            click(c.button);
        } else {
            QTest::keyClick(window.get(), c.accessKey, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.messages().empty(); }));
            // The access key presses the button down for a moment and clicks it as it comes up: whichever
            // of focus and click brought the message, nothing more may follow once the button is up.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !button(c.button)->isDown(); }));
        }
        EXPECT_EQ(messages.messages(), once) << c.box << " " << c.button;
        EXPECT_EQ(fileBytes(), before) << c.button;
        EXPECT_EQ(printer.pagesPrinted(), 0) << c.button;
    }

    // A key pressed on the button afterwards is a click of its own.
    messages.clear();
    open();
    pick("cboSystem", "Mule");
    typeInto("tbAPSW", {});
    button("pbSave")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messages.messages(), once);
    QTest::keyClick(button("pbSave"), Qt::Key_Space);
    EXPECT_EQ(messages.messages(), (Messages {once[0], once[0]}));
    EXPECT_EQ(fileBytes(), before);
}

// An editor whose print records what it would print.
class PrintRecordingEditor : public TfrmEditTank
{
public:
    using TfrmEditTank::TfrmEditTank;

    int prints = 0;
    QString name;
    VehicleDesign design;
    TVehicleStats figures;

protected:
    void printCard() override
    {
        ++prints;
        name = vehicleName();
        design = shownDesign();
        figures = shownFigures();
    }
};

TEST_F(EdittankTest, PrintHandsOverTheDesignShownAfterTheLeaveAction)
{
    writeVehicles({warhound()});
    auto editor = openWindow<PrintRecordingEditor>();
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("pbPrint")), Qt::LeftButton);
    EXPECT_EQ(editor->prints, 1);
    EXPECT_EQ(editor->name, "Warhound");

    auto* size = editor->findChild<QLineEdit*>(QStringLiteral("tbSize"));
    QTest::mouseClick(size, Qt::LeftButton);
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("2"));
    QTest::keyClick(editor.get(), Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->prints == 2; }));
    EXPECT_EQ(editor->design.Size, "2");
    EXPECT_EQ(editor->figures.SizePoints, 10);
    // The Warhound at size 2: hull 10 + 2 x 20 % = 14; plant 8.4, tracks 5.6, HKP/4 40, GMS/L 20, ECM 15,
    // fire control 4 x 4 = 16.
    EXPECT_EQ(editor->figures.TotalPoints.exact(), "119.00");
    EXPECT_TRUE(messages.messages().empty());
}

// The real "&Print": the card of the design shown goes through the printer, its ranges from the ground
// weapons file of the current folder.
TEST_F(EdittankTest, PrintPrintsTheDataCardOfTheDesignShown)
{
    CurrentDirectory inDataFolder(dir.path());
    VehicleRecord unarmed = warhound();
    unarmed.Name = "Mule";
    unarmed.Weapons[0] = {0, 0};
    unarmed.Missiles[0] = {0, 0};
    writeVehicles({unarmed, warhound()});
    open();

    // No weapon: the weapons file is never needed.
    pick("cboSystem", QStringLiteral("Mule"));
    click("pbPrint");
    EXPECT_EQ(printer.pagesPrinted(), 1);
    EXPECT_TRUE(messages.messages().empty());

    // Armed, with no weapons file in the folder: the file's message, and nothing printed.
    pick("cboSystem", QStringLiteral("Warhound"));
    click("pbPrint");
    EXPECT_EQ(printer.pagesPrinted(), 1);
    EXPECT_EQ(messages.messages(), (Messages {errorBox("File not found.")}));
}

// A printer that reads the card when its page is printed, then prints it into a PDF.
class CardReadingPrinter : public PagePrinter
{
public:
    explicit CardReadingPrinter(const QString& pdf)
        : m_pdf(pdf)
    { }

    std::vector<const char*> fields {"tbName", "tbSize", "tbPoints", "tbWeapon1"}; // the fields read
    std::vector<std::pair<const char*, QString>> card; // field and text
    int pages() const { return m_pdf.pagesPrinted(); }

    PrintOutcome print(QWidget* parent, PrintDocument& document) override
    {
        card.clear();
        for (const char* field : fields) {
            auto* label = parent->findChild<QLabel*>(QString::fromLatin1(field));
            card.emplace_back(field, label ? label->text() : QStringLiteral("(no field)"));
        }
        return m_pdf.print(parent, document);
    }

private:
    PdfPagePrinter m_pdf;
};

TEST_F(EdittankTest, PrintPrintsTheValuesInTheControlsSavedOrNot)
{
    CurrentDirectory inDataFolder(dir.path());
    {
        std::ofstream weapons(dir.file("TK_WPNS.DAT"), std::ios::binary | std::ios::trunc);
        for (std::uint32_t i = 0; i <= kGroundWeaponEntries; ++i) {
            const GroundWeaponRecordBytes bytes = encodeGroundWeaponEntry({"24\"", "36\"", "", "ALL", "RED", ""});
            weapons.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
    }
    writeVehicles({warhound()});
    const std::string before = fileBytes();
    CardReadingPrinter cardPrinter(QString::fromStdString(dir.file("card.pdf")));
    ToolContext printing {
        state, messages, cardPrinter, zenthar::records::nativeFileSystem(), &zenthar::ui::timeOfDayNow};
    window = std::make_unique<TfrmEditTank>(printing);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    pick("cboSystem", "Warhound");
    QComboBox* names = combo("cboSystem");
    names->setFocus();
    names->lineEdit()->selectAll();
    QTest::keyClicks(names, QStringLiteral("Warhound II"));
    // Size 4: 28 basic points, 16.8 for the plant, 11.2 for the tracks, 40 for the HKP/4, 20 for the
    // missile, 15 for the ECM, 16 for the fire control.
    typeInto("tbSize", QStringLiteral("4"));
    click("pbPrint");
    EXPECT_EQ(cardPrinter.pages(), 1);
    const std::vector<std::pair<const char*, QString>> expected {
        {"tbName", "Warhound II"}, {"tbSize", "4"}, {"tbPoints", "147"}, {"tbWeapon1", "HKP/4"}};
    EXPECT_EQ(cardPrinter.card, expected);
    EXPECT_EQ(text("tbTVP"), "147");
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(EdittankTest, AnEmptiedArmourBoxPrintsAsNoArmourAsTheFiguresCountIt)
{
    CurrentDirectory inDataFolder(dir.path());
    VehicleRecord mule = bareHull();
    mule.Name = "Mule";
    mule.Size = "3";
    writeVehicles({mule});
    CardReadingPrinter cardPrinter(QString::fromStdString(dir.file("card.pdf")));
    cardPrinter.fields = {"tbName", "tbArmor", "tbPoints"};
    ToolContext printing {
        state, messages, cardPrinter, zenthar::records::nativeFileSystem(), &zenthar::ui::timeOfDayNow};
    window = std::make_unique<TfrmEditTank>(printing);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    enter("tbArmor", "");
    EXPECT_EQ(text("tbTVP"), "15"); // size 3 without armour: its 15 size points
    click("pbPrint");
    EXPECT_EQ(cardPrinter.pages(), 1);
    const std::vector<std::pair<const char*, QString>> expected {
        {"tbName", "Mule"}, {"tbArmor", "Front:  0     Side:  0"}, {"tbPoints", "15"}};
    EXPECT_EQ(cardPrinter.card, expected);
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
