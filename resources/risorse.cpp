// Anchor of the compiled-in tables (the resource data is linked with it).
