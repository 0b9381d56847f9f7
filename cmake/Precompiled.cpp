// The precompiled header's own target needs a source; everything else reuses its header.
