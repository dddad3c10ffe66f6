"""Picture generators for Yatai: every SVG under assets/Textures is drawn here."""
