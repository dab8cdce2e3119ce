#pragma once
// Validating a built NF-e or NFC-e against the authority's schema
// (tests/fiscal/schemas/PL_010b_V1.30/nfe_v4.00.xsd).
//
// The schema requires the enveloped signature, so validanfe first adds the
// Signature template as the NFe element's last child (after infNFe and
// infNFeSupl) and signs it with xmlsec1, using a throw-away RSA key and
// self-signed certificate made once per test run with openssl. A document
// that already holds a Signature is validated as it is.
//
// Returns true when the signed document is valid. Otherwise false, with the
// reasons, one a line, in *erros: the schema's messages (each names the
// element, e.g. "Element '{http://www.portalfiscal.inf.br/nfe}UF': ..."),
// or why the document could not be read or signed. When the harness itself
// cannot work (xmlsec1 or openssl missing, the key or the schema not made)
// it also records a test failure, so that no test passes for the wrong
// reason.

#include <QByteArray>
#include <QString>

namespace testnfe {

bool validanfe(const QByteArray& xml, QString* erros);

}  // namespace testnfe
