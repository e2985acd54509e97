// Carries the precompiled Qt headers of the form libraries.
