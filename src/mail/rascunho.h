#pragma once
// A mail another area hands to the composer: what its boxes are to show.
// The composer (FrmMain) opens by name and fills its own boxes from it.

#include <QString>
#include <optional>
#include <vector>

namespace mail {

struct Anexo {
  QString nome;     // as the list shows it
  QString arquivo;  // the file sent
};

// A box whose value is nothing keeps what the composer shows.
struct Rascunho {
  std::optional<QString> para;     // txtTo
  std::optional<QString> de;       // txtfrom
  std::optional<QString> assunto;  // txtsubject
  std::optional<QString> corpo;    // the editor, HTML
  std::vector<Anexo> anexos;       // added to its list when the file exists
};

// Opens the composer with the draft: made and loaded on first use, filled,
// and shown as a free window. Nothing happens while the program has no
// composer.
void abrecompositor(const Rascunho& rascunho);

}  // namespace mail
