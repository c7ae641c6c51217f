// What a headless run leaves behind: the screen as a PNG and the state as JSON.
#include <string>

#include "app/state_json.h"
#include "hosts/headless/headless.h"
#include "platform/canvas.h"
#include "platform/output.h"
#include "platform/pngenc.h"

static bool put(const std::string& path, const std::string& bytes, std::string* error)
{
    int err = output_write(path, bytes);
    if (err)
        *error = output_error(path, err);
    return err == 0;
}

bool write_screen_png(const std::string& path, std::string* error)
{
    return put(path, png_indexed(&canvas[0][0], SCR_W, SCR_H, palette, 16), error);
}

bool write_state_json(const std::string& path, std::string* error)
{
    return put(path, state_json(), error);
}
