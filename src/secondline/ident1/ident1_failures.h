#pragma once
// How "Lançar P1" tells the user that the database refused a step (the
// step stops, nothing of it is kept, and the user reads why), and how it
// shows its floating panels.

class QWidget;

namespace platform {
class NumberedError;
}

namespace secondline {

struct RecusaCilindro;

// "Erro: N - text" (a look-up, a deletion).
void avisafalha(const platform::NumberedError& e);
// "Não foi possivel salvar, erro:  N -text" (a write).
void avisagravacao(const platform::NumberedError& e);

// A refused cylinder save: its message (warning style, titled titulomsg),
// then the focus on the box the refusal names.
void avisarecusa(const RecusaCilindro& r, QWidget* servico, QWidget* nivel1, QWidget* cilindro);

// Shows a floating panel of the form at its own size, centred over its
// frame and in front of the fields.
void mostrapainel(QWidget* painel);

}  // namespace secondline
