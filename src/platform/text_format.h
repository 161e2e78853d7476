// Number patterns and fixed-width fields as the game's screens, files and
// reports show them ("#,###,##0", "##0.00", "$#,###,##0", "00000" ...).
#pragma once

#include <string>
#include <string_view>

namespace verdano {

// Formats value by a pattern: '#' an optional digit, '0' a required one, ','
// groups thousands, '.' starts the decimals; text before the first placeholder
// is kept ("$"). A negative value puts "-" before everything ("-$300"); a value
// that shows no digit at all (0 with no '0' placeholder) gives the empty text.
// Decimals round halves away from zero, as the patterns always have.
std::string FormatNumber(double value, std::string_view pattern);

// Left-justifies text in width characters: padded with spaces or cut.
std::string FixedLeft(std::string_view text, std::size_t width);

// Right-justifies text in width characters (cut from the left if longer).
std::string FixedRight(std::string_view text, std::size_t width);

// Leading and trailing blanks removed.
std::string Trim(std::string_view text);
std::string TrimRight(std::string_view text);

// A whole number as digits without padding ("Str$" without its blank).
std::string IntText(long long value);

// A whole number zero-padded to width digits (negatives keep their sign).
std::string ZeroPad(long long value, std::size_t width);

// Letters in capitals, Latin-1 accented letters included.
std::string Capitals(std::string_view latin1);

// Digits of a count in a column that holds at most width of them; a count
// that outgrows its column stays at the largest it can show.
std::string ColumnDigits(long long value, std::size_t width);

// A field as a spreadsheet reads it: quoted when it holds a comma, a quote
// or a line break, with its quotes doubled.
std::string CsvField(const std::string& text);

}  // namespace verdano
