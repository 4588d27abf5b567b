// The texts printed on sheets for paper, in the user's language.
#pragma once

#include "picture/picture.h"
#include "words/language.h"

namespace perfil {

/// The texts on the sheets made for paper (their labels, the title block,
/// the notes) in the language of `translate`: the window's, or perfil-batch's.
SheetWords SheetWordsOf(const Translator& translate);

}  // namespace perfil
