#pragma once

#include <cstdint>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zenthar::ui {

class TypingFilter;

/// The captions a window chooses for its document's controls: the access keys are the window's, free of
/// those of its other controls.
struct DocumentCaptions
{
    QString limit; // the points limit's caption: "Points &limit:"
    QString limitTip; // "The most points the fleet may cost; 0 for no limit"
    QString saveAs; // "Save &As"
};

/// The controls that keep a document (a roster, a force), common to every window that keeps one: its
/// title and points limit, each under its caption, where it is kept, and the buttons of the file commands
/// and of its text. The window lays them out; a DocumentKeeper makes the buttons work.
struct DocumentControls
{
    QLabel* titleCaption; // "&Title:"
    QLineEdit* tbTitle; // at most records::kTitleLength characters
    QLabel* limitCaption;
    QLineEdit* tbLimit; // the digits of a limit up to records::kLargestLimit
    QLabel* LFile; // where the document is kept
    QPushButton* pbOpen;
    QPushButton* pbSave;
    QPushButton* pbSaveAs;
    QPushButton* pbCopyText;
    QPushButton* pbSaveText;

    /// Puts the boxes and then the buttons after `previous` in the tab order, in the order above. Returns
    /// the last of them, after which the window's own follow.
    QWidget* followInTabOrder(QWidget* previous) const;
};

/// The controls of a document, created on `window` in the order of DocumentControls. The limit box takes
/// only the digits and Backspace of what is typed (`digits`, a filter of `window`'s) and turns away text
/// pasted in that is no number.
DocumentControls documentControls(QWidget* window, const DocumentCaptions& captions, TypingFilter& digits);

/// The points limit a limit box shows: one emptied with Backspace is no limit, 0.
std::int64_t limitOf(const QLineEdit* box);

} // namespace zenthar::ui
