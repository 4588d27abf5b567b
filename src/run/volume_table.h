// The volume table of a sections run with a finished surface: one row per
// station (interp/earthwork_volumes.h), for reports and spreadsheets.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "interp/earthwork_volumes.h"
#include "run/run_table.h"

namespace perfil {

/// The table as CSV in the conventions of the run's table (TableCsv): UTF-8
/// with a byte-order mark, a header row, the style's separator and decimal
/// mark, CR LF; the header's names are the style's (header.volumes; in
/// Portuguese by default). Columns: estaca (the label), estaqueamento (chainage, m),
/// area_corte, area_aterro (m²), volume_corte, volume_aterro (m³ since the
/// previous station), corte_acumulado, aterro_acumulado (m³),
/// ordenada_massa (m³, the mass diagram's ordinate). Every number to three
/// decimals, halves away from zero (TableNumber); an unknown area or volume
/// is an empty field.
std::string VolumeTableCsv(std::span<const VolumeRow> rows, TableStyle style = kEnglishTable);

/// Writes VolumeTableCsv to `path` through a temporary file renamed into
/// place. Throws PerfilError(Output).
void WriteVolumeTable(std::span<const VolumeRow> rows, const std::filesystem::path& path,
                      TableStyle style = kEnglishTable);

}  // namespace perfil
