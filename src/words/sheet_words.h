// The texts printed on sheets for paper and on the mass diagram, in the
// user's language.
#pragma once

#include "picture/mass_diagram.h"
#include "picture/picture.h"
#include "words/language.h"

namespace perfil {

/// The texts on the sheets made for paper (their labels, the title block,
/// the notes) in the language of `translate`: the window's, or perfil-batch's.
SheetWords SheetWordsOf(const Translator& translate);

/// The mass diagram's title and axis names in the language of `translate`.
MassDiagramWords MassDiagramWordsOf(const Translator& translate);

}  // namespace perfil
