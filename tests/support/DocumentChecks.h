#pragma once

// What a roster's or force's window must do when its file was changed by another program since it was
// opened there: ask before it writes, and lose neither that program's file nor the document on screen.

#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>

namespace zenthar::testing {

/// `window` shows a changed document kept in `path`, which another program has written over since: `save`
/// (the window's Save, by its button or its keys) asks `question`, and No writes nothing and leaves the
/// document changed; the close box asks `saveChanges` ("Save changes to Patrol?"), whose Yes asks
/// `question` again, and No there keeps the window open. The file holds what the other program wrote
/// throughout. Leaves `messages` empty.
inline void expectNoKeepsTheOtherProgramsFile(QWidget* window, RecordingMessageSink& messages,
    const std::function<void()>& save, const std::string& path, const QString& question, const QString& saveChanges)
{
    const std::string written = contentsOf(path);
    messages.clear();
    messages.answers = {ui::Answer::No};
    save();
    EXPECT_EQ(messages.texts(), QStringList {question});
    EXPECT_EQ(contentsOf(path), written) << "No writes nothing";
    EXPECT_TRUE(window->isWindowModified());
    messages.clear();
    messages.answers = {ui::Answer::Yes, ui::Answer::No};
    window->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messages.texts(), (QStringList {saveChanges, question}));
    EXPECT_EQ(contentsOf(path), written);
    messages.clear();
}

} // namespace zenthar::testing
