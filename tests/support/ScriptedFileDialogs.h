#pragma once

#include "ui/FileDialogs.h"

#include <deque>
#include <optional>
#include <QString>
#include <string>
#include <vector>

namespace zenthar::testing {

/// File dialogs that record what each asked and answer with the names a test chose, first to last; with
/// none left a dialog is cancelled.
class ScriptedFileDialogs : public ui::FileDialogs
{
public:
    struct Asked
    {
        bool save;
        QString title;
        std::string start; // the folder or file the dialog starts at, or the name it suggests
        QString filter;
    };

    std::optional<std::string> openFile(
        QWidget*, const QString& title, const std::string& start, const QString& filter) override
    {
        return answer({false, title, start, filter});
    }
    std::optional<std::string> saveFile(
        QWidget*, const QString& title, const std::string& suggested, const QString& filter) override
    {
        return answer({true, title, suggested, filter});
    }

    /// The answers to the next dialogs, in order; std::nullopt cancels one.
    std::deque<std::optional<std::string>> answers;
    std::vector<Asked> asked;

private:
    std::optional<std::string> answer(Asked what)
    {
        asked.push_back(std::move(what));
        if (answers.empty())
            return std::nullopt;
        std::optional<std::string> next = answers.front();
        answers.pop_front();
        return next;
    }
};

} // namespace zenthar::testing
