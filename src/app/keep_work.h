// Before the program drops work the user has not kept (a data set not saved to its file, grid edits
// not stored with O K), it asks: keep the work first (save or store it), let it go, or stay where
// the user was. The document, the grid editors and the main window all ask through here.
#pragma once

#include <functional>

#include "interfaces/user_messages.h"
#include "resources/strings.h"

namespace axiora {

// The question and the captions of its three answers, left to right.
struct KeepWorkQuestion {
    TextId text;
    TextId keep;
    TextId discard;
    TextId stay;
};

// "Save", "Discard", "Cancel" for a data set that differs from its file.
inline constexpr KeepWorkQuestion kUnsavedDataSet{TextId::AskSaveChanges, TextId::AnswerSave,
                                                  TextId::AnswerDiscard, TextId::AnswerCancel};
// "Store", "Discard", "Go on editing" for grid edits that O K has not stored.
inline constexpr KeepWorkQuestion kUnstoredGridEdits{TextId::AskStoreGridEdits, TextId::AnswerStore,
                                                     TextId::AnswerDiscard, TextId::AnswerGoOnEditing};

enum class KeepWorkAnswer { Keep, Discard, Stay };

// Asks the question; Escape and the close box stay.
KeepWorkAnswer askKeepWork(const KeepWorkQuestion& question, UserMessages& messages);

// Whether the caller may go on and drop the work. Without work at risk it may, and nothing is asked.
// Otherwise: Keep runs `keep`, and the caller may go on only when that kept the work (a save that
// failed or was cancelled, or a store stopped by a bad value, keeps the user where they were);
// Discard lets the caller go on; Stay does not.
bool settleWork(bool workAtRisk, const KeepWorkQuestion& question, UserMessages& messages,
                const std::function<bool()>& keep);

}  // namespace axiora
