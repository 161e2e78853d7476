// What a screen reader is told of the game's text boxes (the players'
// names, the amount of a bet, the horse editor's fields).
#pragma once

class QAccessibleInterface;
class QLineEdit;

namespace verdano {

// A text box read as the toolkit's own, except that its text is one run
// without attributes from its first letter to its last. The toolkit's own
// gives each letter an empty run, and a reader that reads a line run by run
// then drops the last letter ("Human Tw selected").
QAccessibleInterface* NewLineEditAccessible(QLineEdit* box);

}  // namespace verdano
