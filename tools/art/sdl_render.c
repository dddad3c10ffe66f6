/* Rasterizes SVG files with SDL2_image (its built-in nanosvg), exactly as the
 * game loads them, and writes PNGs: the contact sheet's --engine sdl uses it
 * to show what the game will draw.  Usage: sdl_render W H in.svg out.png ... */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
    if (argc < 5 || (argc - 1) % 4 != 0) {
        fprintf(stderr, "usage: %s W H in.svg out.png [W H in out ...]\n", argv[0]);
        return 2;
    }
    if (SDL_Init(0) != 0) {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 0;
    for (int i = 1; i + 3 < argc; i += 4) {
        int w = atoi(argv[i]), h = atoi(argv[i + 1]);
        SDL_RWops *rw = SDL_RWFromFile(argv[i + 2], "rb");
        SDL_Surface *s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : NULL;
        if (rw) SDL_RWclose(rw);
        if (!s) {
            fprintf(stderr, "%s: %s\n", argv[i + 2], IMG_GetError());
            rc = 1;
            continue;
        }
        if (IMG_SavePNG(s, argv[i + 3]) != 0) {
            fprintf(stderr, "%s: %s\n", argv[i + 3], IMG_GetError());
            rc = 1;
        }
        SDL_FreeSurface(s);
    }
    SDL_Quit();
    return rc;
}
