"""Generator of the Tidy Home asset pack: pictures, particles, sounds and font."""
