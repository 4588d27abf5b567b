// The core's errors in the user's words, for the window and perfil-batch:
// each fault with its arguments becomes a sentence of the dictionary in the
// user's language.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "words/language.h"

namespace perfil {

/// The caption of the field that shows an option ("Cotas (Distâncias da Grade
/// no Perfil)"), or empty when no field shows it.
using FieldNamer = std::function<std::string(std::string_view option)>;

/// `error` in the user's words: UTF-8, in `language`.
std::string ErrorText(const PerfilError& error, Language language, const FieldNamer& field);

/// A drawing past the entity limit, naming what makes it big (the sections'
/// point spacing and widths, the profile's points, stations and rows) with
/// the captions of the fields that change it.
std::string TooManyEntitiesText(const PerfilError& error, Language language, const FieldNamer& field);

/// Why a file could not be read or written, in `language` ("o disco está cheio").
std::string SystemReasonText(const PerfilError& error, Language language);

/// Fills %1, %2, ... of `text` with `args`, in order.
std::string FillIn(std::string text, std::initializer_list<std::string> args);

}  // namespace perfil
