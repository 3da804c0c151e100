/*
 * Turns an amount into cell text, with exact zero left blank.
 */
#include "conversion/workbench_text.h"

namespace tinctor::conversion {

std::string amountText(float amount) { return amount == 0 ? std::string() : formatOr(amount, "##0.00000"); }

}  // namespace tinctor::conversion
