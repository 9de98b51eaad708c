#include "cli/Comandi.h"
namespace cli {
int comandoReport(Contesto& c) {
    return c.errore("todo", 2);
}
int comandoDiff(Contesto& c) {
    return c.errore("todo", 2);
}
} // namespace cli
