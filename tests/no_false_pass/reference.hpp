// Plain recomputations of both verdicts, for the mutation tests: what the program must print
// for a certificate, derived here again from the certificate's numbers alone.
//
// They take a certificate whose tokens are all in place (numerals where values belong; a wrong
// keyword gets the keyword message) and check values, arithmetic and claims in the order the
// programs do, so that a mutated certificate gets exactly the verdict the program must give:
// its PASS lines, or its one FAIL line. Written for clarity, not speed, and sharing no code
// with the programs.
#pragma once

#include <string>
#include <vector>

namespace reference {

__extension__ typedef __int128 integer;
__extension__ typedef unsigned __int128 unsigned_integer;
// -2^127, the one certificate integer without an absolute value.
inline constexpr integer most_negative = static_cast<integer>(static_cast<unsigned_integer>(1) << 127);

// A certificate integer token, in the syntax the programs accept; throws std::invalid_argument
// for anything else.
integer value_of(const std::string& token);
// A count token: no minus sign, at most 2^64 − 1; throws std::invalid_argument for anything else.
integer count_of(const std::string& token);
std::string decimal(integer value);

// A token as the keyword message shows it: of its first 40 code points, U+0021..U+007E but the
// backslash as it is and every other one as \u{hex}, lowercase without leading zeros; after
// them, for a longer token, "... (N bytes)". A byte that starts no well-formed UTF-8 character
// is shown as \u{hex} of the byte.
std::string shown_token(const std::string& token);

// The box-SOS verdict: the three PASS lines, or "FAIL: <message>\n".
std::string box_sos_verdict(const std::vector<std::string>& tokens);

// The three claims a box-SOS certificate must make for size L, denominator D and sum S:
// S itself, −S/D and (D·L² − 2D·L − 2S)/(16D·L²), both fractions in lowest terms.
std::vector<integer> box_sos_claims(integer size, integer denom, integer sum);

// The continuum verdict: the three PASS lines, or "FAIL: <message>\n".
std::string continuum_verdict(const std::vector<std::string>& tokens);

// The row budgets of a continuum certificate: for each row i, the limit field_base[i]·D
// less the budget 274·eta[i] + Σ_k (U[i][k] + V[i][k]), which is negative when row i fails.
std::vector<integer> continuum_budget_slack(const std::vector<std::string>& tokens);

}  // namespace reference
