// The start-up baseline: the least a Qt Widgets program can do to show a main window like Zenthar's, with
// the same menu bar (five menus, the same items, submenus, separators and disabled entries) and a plain
// label the size of the main window's picture. Nothing is connected and nothing is drawn in code.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

void addItems(QMenu* menu, std::initializer_list<const char*> captions)
{
    for (const char* caption : captions) {
        if (*caption == '\0')
            menu->addSeparator();
        else
            menu->addAction(QString::fromLatin1(caption));
    }
}

void buildMenu(QMenuBar* bar)
{
    QMenu* admin = bar->addMenu(QStringLiteral("&Admin"));
    addItems(admin, {"&About", "", "Select &Directory"});
    QMenu* selectFile = admin->addMenu(QStringLiteral("Select &File"));
    addItems(selectFile->addMenu(QStringLiteral("&Zenthar")), {"&Human", "&Xan'Tor"});
    addItems(selectFile, {"&Terrak", "&Morvath"});
    selectFile->actions().last()->setEnabled(false);
    addItems(admin, {"&Create New File", ""});
    addItems(admin->addMenu(QStringLiteral("Select &Print Color")),
        {"&Red", "&Blue", "&Green", "Blac&k", "&Maroon", "&Olive", "&Navy", "&Purple", "&Teal", "G&ray", "&Silver",
            "&Lime", "&Yellow", "&Fuchsia", "&Aqua", "&White"});
    addItems(admin, {"", "E&xit"});

    QMenu* space = bar->addMenu(QStringLiteral("&Zenthar"));
    addItems(space, {"&Optional Rules", ""});
    addItems(space->addMenu(QStringLiteral("Edit &Ships")), {"&Human", "&Xan'Tor", "Ul'Methi"});
    addItems(space->addMenu(QStringLiteral("Edit &Forces")), {"&Human", "&Xan'Tor"});
    addItems(space, {"", "Roll &Dice"});

    QMenu* terrak = bar->addMenu(QStringLiteral("&Terrak"));
    addItems(terrak,
        {"Design &Vehicles", "Organize &Forces", "", "Roll &Dice", "Draw &Chits", "Combat &Tables",
            "&Intervisibility"});
    terrak->actions()[3]->setEnabled(false);
    terrak->actions().last()->setEnabled(false);

    bar->addMenu(QStringLiteral("&Morvath"))->menuAction()->setEnabled(false);

    addItems(bar->addMenu(QStringLiteral("&Campaign")), {"&Initial Territory", "&Explore"});
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zenthar -- Version 4.40"));
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(16, 8, 0, 0);
    auto* picture = new QLabel(central);
    picture->setFixedSize(350, 290);
    layout->addWidget(picture, 0, Qt::AlignLeft | Qt::AlignTop);
    window.setCentralWidget(central);
    buildMenu(window.menuBar());
    window.resize(396, 351);
    window.show();
    return QApplication::exec();
}
