// Keeps the object library of this folder non-empty.
